object MuxSourceForm: TMuxSourceForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  AutoScroll = False
  BorderStyle = bsSingle
  Caption = 'Multiplexer Unit'
  ClientHeight = 261
  ClientWidth = 661
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Chan1Group: TGroupBox
    Left = 4
    Top = 4
    Width = 125
    Height = 125
    Caption = 'Chan1'
    Color = clSilver
    object Gain1Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain1Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source1GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source1GainUpDnClick
    end
    object Chan1OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan1EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan1EnableSwClick
    end
    object Chan1OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan2Group: TGroupBox
    Left = 132
    Top = 4
    Width = 125
    Height = 125
    Caption = 'Chan2'
    Color = clSilver
    object Gain2Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain2Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source2GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source2GainUpDnClick
    end
    object Chan2OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan2EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan2EnableSwClick
    end
    object Chan2OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan3Group: TGroupBox
    Left = 260
    Top = 4
    Width = 125
    Height = 125
    Caption = 'Chan3'
    Color = clSilver
    object Gain3Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain3Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source3GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source3GainUpDnClick
    end
    object Chan3OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan3EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan3EnableSwClick
    end
    object Chan3OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan4Group: TGroupBox
    Left = 388
    Top = 4
    Width = 125
    Height = 125
    Caption = 'Chan4'
    Color = clSilver
    object Gain4Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain4Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source4GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source4GainUpDnClick
    end
    object Chan4OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan4EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan4EnableSwClick
    end
    object Chan4OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan5Group: TGroupBox
    Left = 4
    Top = 132
    Width = 125
    Height = 125
    Caption = 'Chan5'
    Color = clSilver
    object Gain5Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain5Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source5GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source5GainUpDnClick
    end
    object Chan5OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan5EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan5EnableSwClick
    end
    object Chan5OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan6Group: TGroupBox
    Left = 132
    Top = 132
    Width = 125
    Height = 125
    Caption = 'Chan6'
    Color = clSilver
    object Gain6Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain6Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source6GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source6GainUpDnClick
    end
    object Chan6OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan6EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan6EnableSwClick
    end
    object Chan6OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan7Group: TGroupBox
    Left = 260
    Top = 132
    Width = 125
    Height = 125
    Caption = 'Chan7'
    Color = clSilver
    object Gain7Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain7Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source7GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source7GainUpDnClick
    end
    object Chan7OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan7EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan7EnableSwClick
    end
    object Chan7OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object Chan8Group: TGroupBox
    Left = 388
    Top = 132
    Width = 125
    Height = 125
    Caption = 'Chan8'
    Color = clSilver
    object Gain8Label: TLabel
      Left = 8
      Top = 18
      Caption = 'Gain(dB)'
    end
    object Gain8Memo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
    end
    object Source8GainUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = -100
      Max = 100
      Increment = 1
      OnClick = Source8GainUpDnClick
    end
    object Chan8OnLabel: TLabel
      Left = 12
      Top = 84
      Caption = 'On'
    end
    object Chan8EnableSw: TAbToggleSwitch
      Left = 38
      Top = 68
      Width = 49
      Height = 49
      OnClick = Chan8EnableSwClick
    end
    object Chan8OffLabel: TLabel
      Left = 94
      Top = 84
      Caption = 'Off'
    end
  end
  object OffsetGroup: TGroupBox
    Left = 532
    Top = 4
    Width = 125
    Height = 261
    Caption = 'Offset'
    Color = clSilver
    object OffsetLabel: TLabel
      Left = 8
      Top = 18
      Caption = 'Value'
    end
    object OffsetMemo: TMemo
      Left = 8
      Top = 34
      Width = 57
      Height = 25
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      Lines.Strings = (
        '11')
    end
    object OffsetUpDn: TUpDown
      Left = 66
      Top = 34
      Width = 17
      Height = 25
      Min = 0
      Max = 64
      Position = 11
      Increment = 1
      OnClick = OffsetUpDnClick
    end
  end
end
