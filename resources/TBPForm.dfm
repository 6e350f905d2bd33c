object BPForm: TBPForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'BP Filter'
  ClientHeight = 246
  ClientWidth = 173
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Panel1: TPanel
    Left = 4
    Top = 4
    Width = 165
    Height = 238
    Color = clSilver
    object BPFreqLoDispLabel: TLabel
      Left = 8
      Top = 6
      Caption = 'LowPass Freq (Hz)'
    end
    object BPFreqLoDisp: TMemo
      Left = 8
      Top = 24
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      Hint = 'Type in a Frequency Value'
      ShowHint = True
      WantReturns = False
      OnExit = BPFreqLoDispExit
      OnKeyPress = BPFreqLoDispKeyPress
      OnKeyUp = BPFreqLoDispKeyUp
    end
    object BPFreqLoScrollBar: TScrollBar
      Left = 8
      Top = 62
      Width = 149
      Height = 17
      Hint = 'Set the Frequency of Channel 1'
      ShowHint = True
      Min = 10
      Max = 20480
      Position = 10
      LargeChange = 10
      SmallChange = 1
      OnChange = BPFreqLoScrollBarChange
    end
    object BPFreqHiDispLabel: TLabel
      Left = 8
      Top = 86
      Caption = 'HiPass Freq (Hz)'
    end
    object BPFreqHiDisp: TMemo
      Left = 8
      Top = 104
      Width = 149
      Height = 33
      Alignment = taCenter
      Color = clBlack
      Font.Color = clAqua
      Font.Height = -21
      Font.Style = [fsBold]
      Hint = 'Type in a Frequency Value'
      ShowHint = True
      WantReturns = False
      OnExit = BPFreqHiDispExit
      OnKeyPress = BPFreqHiDispKeyPress
      OnKeyUp = BPFreqHiDispKeyUp
    end
    object BPFreqHiScrollBar: TScrollBar
      Left = 8
      Top = 142
      Width = 149
      Height = 17
      Hint = 'Set the Frequency of Channel 1'
      ShowHint = True
      Min = 10
      Max = 20480
      Position = 10
      LargeChange = 10
      SmallChange = 1
      OnChange = BPFreqHiScrollBarChange
    end
    object BPLabel: TLabel
      Left = 24
      Top = 184
      Caption = 'BP'
    end
    object BP_BR_Sw: TAbToggleSwitch
      Left = 56
      Top = 168
      Width = 49
      Height = 49
      Checked = True
      OnClick = BP_BR_SwClick
    end
    object BRLabel: TLabel
      Left = 116
      Top = 184
      Caption = 'BR'
    end
  end
end
