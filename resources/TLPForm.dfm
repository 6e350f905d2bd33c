object LPForm: TLPForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'LP Filter'
  ClientHeight = 110
  ClientWidth = 173
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Panel1: TPanel
    Left = 4
    Top = 4
    Width = 165
    Height = 102
    Color = clSilver
    object LPFreqDispLabel: TLabel
      Left = 8
      Top = 6
      Caption = 'LowPass Freq (Hz)'
    end
    object LPFreqDisp: TMemo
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
      OnExit = LPFreqDispExit
      OnKeyPress = LPFreqDispKeyPress
      OnKeyUp = LPFreqDispKeyUp
    end
    object LPFreqScrollBar: TScrollBar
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
      OnChange = LPFreqScrollBarChange
    end
  end
end
