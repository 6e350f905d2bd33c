object SoundForm: TSoundForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Sound'
  ClientHeight = 388
  ClientWidth = 620
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object Panel1: TPanel
    Left = 4
    Top = 4
    Width = 304
    Height = 380
    Color = clSilver
    object Side1Label: TLabel
      Left = 8
      Top = 4
      Caption = '(In1) Left Channel Out'
    end
    object Music1Group: TGroupBox
      Left = 8
      Top = 24
      Width = 140
      Height = 100
      Caption = 'Music'
      object ToneRadioButton1: TRadioButton
        Left = 12
        Top = 20
        Width = 110
        Height = 17
        Caption = 'Tone'
        OnClick = ToneRadioButton1Click
      end
      object NoiseRadioButton1: TRadioButton
        Left = 12
        Top = 44
        Width = 110
        Height = 17
        Caption = 'Noise'
        OnClick = NoiseRadioButton1Click
      end
      object NoneRadioButton1: TRadioButton
        Left = 12
        Top = 68
        Width = 110
        Height = 17
        Caption = 'None'
        Checked = True
        OnClick = NoneRadioButton1Click
      end
    end
    object Gain1Group: TGroupBox
      Left = 156
      Top = 24
      Width = 140
      Height = 100
      Caption = 'Gain'
      object Gain1Label: TLabel
        Left = 12
        Top = 24
        Caption = 'Gain(dB)'
      end
      object AmplMemo1: TMemo
        Left = 12
        Top = 44
        Width = 65
        Height = 25
        Alignment = taCenter
        Color = clBlack
        Font.Color = clLime
        ReadOnly = True
        WantReturns = False
      end
      object AmplUpDown1: TUpDown
        Left = 78
        Top = 44
        Width = 17
        Height = 25
        Min = -100
        Max = 100
        Increment = 1
        OnClick = AmplUpDown1Click
      end
    end
    object Options1Group: TGroupBox
      Left = 8
      Top = 132
      Width = 288
      Height = 100
      Caption = 'Music Options'
      object FreqRadioButton1: TRadioButton
        Left = 12
        Top = 20
        Width = 110
        Height = 17
        Caption = 'Frequency'
        OnClick = FreqRadioButton1Click
      end
      object AmplRadioButton1: TRadioButton
        Left = 12
        Top = 44
        Width = 110
        Height = 17
        Caption = 'Amplitude'
        Checked = True
        OnClick = AmplRadioButton1Click
      end
      object Volume1Label: TLabel
        Left = 140
        Top = 20
        Caption = 'Volume 1'
      end
      object Volume1TrackBar: TTrackBar
        Left = 140
        Top = 40
        Width = 140
        Height = 33
        Min = 1
        Max = 18
        Position = 1
        OnChange = Volume1TrackBarChange
      end
    end
    object Frequency1Group: TGroupBox
      Left = 8
      Top = 240
      Width = 288
      Height = 132
      Caption = 'Music (Frequency)'
      object FreqLabel1A: TLabel
        Left = 12
        Top = 20
        Caption = 'Input1 Freq.'
      end
      object FreqMemo1A: TMemo
        Left = 12
        Top = 36
        Width = 81
        Height = 25
        Alignment = taCenter
        Font.Color = clBlack
        Hint = 'Type in a Frequency Value'
        ShowHint = True
        WantReturns = False
        OnExit = FreqMemo1AExit
        OnKeyPress = FreqMemo1AKeyPress
        OnKeyUp = FreqMemo1AKeyUp
      end
      object FreqUpDown1A: TUpDown
        Left = 94
        Top = 36
        Width = 17
        Height = 25
        Min = 1
        Max = 1000
        Increment = 1
        OnClick = FreqUpDown1AClick
      end
      object Input1ACheckBox: TCheckBox
        Left = 140
        Top = 40
        Width = 97
        Height = 17
        Caption = 'Enable'
        OnClick = Input1ACheckBoxClick
      end
      object FreqLabel1B: TLabel
        Left = 12
        Top = 76
        Caption = 'Input 2 Freq.'
      end
      object FreqMemo1B: TMemo
        Left = 12
        Top = 92
        Width = 81
        Height = 25
        Alignment = taCenter
        Font.Color = clBlack
        Hint = 'Type in a Frequency Value'
        ShowHint = True
        WantReturns = False
        OnExit = FreqMemo1BExit
        OnKeyPress = FreqMemo1BKeyPress
        OnKeyUp = FreqMemo1BKeyUp
      end
      object FreqUpDown1B: TUpDown
        Left = 94
        Top = 92
        Width = 17
        Height = 25
        Min = 1
        Max = 1000
        Increment = 1
        OnClick = FreqUpDown1BClick
      end
      object Input1BCheckBox: TCheckBox
        Left = 140
        Top = 96
        Width = 97
        Height = 17
        Caption = 'Enable'
        OnClick = Input1BCheckBoxClick
      end
    end
  end
  object Panel2: TPanel
    Left = 312
    Top = 4
    Width = 304
    Height = 380
    Color = clSilver
    object Side2Label: TLabel
      Left = 8
      Top = 4
      Caption = '(In2) Right Channel Out'
    end
    object Music2Group: TGroupBox
      Left = 8
      Top = 24
      Width = 140
      Height = 100
      Caption = 'Music'
      object ToneRadioButton2: TRadioButton
        Left = 12
        Top = 20
        Width = 110
        Height = 17
        Caption = 'Tone'
        OnClick = ToneRadioButton2Click
      end
      object NoiseRadioButton2: TRadioButton
        Left = 12
        Top = 44
        Width = 110
        Height = 17
        Caption = 'Noise'
        OnClick = NoiseRadioButton2Click
      end
      object NoneRadioButton2: TRadioButton
        Left = 12
        Top = 68
        Width = 110
        Height = 17
        Caption = 'None'
        Checked = True
        OnClick = NoneRadioButton2Click
      end
    end
    object Gain2Group: TGroupBox
      Left = 156
      Top = 24
      Width = 140
      Height = 100
      Caption = 'Gain'
      object Gain2Label: TLabel
        Left = 12
        Top = 24
        Caption = 'Gain(dB)'
      end
      object AmplMemo2: TMemo
        Left = 12
        Top = 44
        Width = 65
        Height = 25
        Alignment = taCenter
        Color = clBlack
        Font.Color = clLime
        ReadOnly = True
        WantReturns = False
      end
      object AmplUpDown2: TUpDown
        Left = 78
        Top = 44
        Width = 17
        Height = 25
        Min = -100
        Max = 100
        Increment = 1
        OnClick = AmplUpDown2Click
      end
    end
    object Options2Group: TGroupBox
      Left = 8
      Top = 132
      Width = 288
      Height = 100
      Caption = 'Music Options'
      object FreqRadioButton2: TRadioButton
        Left = 12
        Top = 20
        Width = 110
        Height = 17
        Caption = 'Frequency'
        OnClick = FreqRadioButton2Click
      end
      object AmplRadioButton2: TRadioButton
        Left = 12
        Top = 44
        Width = 110
        Height = 17
        Caption = 'Amplitude'
        Checked = True
        OnClick = AmplRadioButton2Click
      end
      object Volume2Label: TLabel
        Left = 140
        Top = 20
        Caption = 'Volume 2'
      end
      object Volume2TrackBar: TTrackBar
        Left = 140
        Top = 40
        Width = 140
        Height = 33
        Min = 1
        Max = 18
        Position = 1
        OnChange = Volume2TrackBarChange
      end
    end
    object Frequency2Group: TGroupBox
      Left = 8
      Top = 240
      Width = 288
      Height = 132
      Caption = 'Music (Frequency)'
      object FreqLabel2A: TLabel
        Left = 12
        Top = 20
        Caption = 'Input 1 Freq.'
      end
      object FreqMemo2A: TMemo
        Left = 12
        Top = 36
        Width = 81
        Height = 25
        Alignment = taCenter
        Font.Color = clBlack
        Hint = 'Type in a Frequency Value'
        ShowHint = True
        WantReturns = False
        OnExit = FreqMemo2AExit
        OnKeyPress = FreqMemo2AKeyPress
        OnKeyUp = FreqMemo2AKeyUp
      end
      object FreqUpDown2A: TUpDown
        Left = 94
        Top = 36
        Width = 17
        Height = 25
        Min = 1
        Max = 1000
        Increment = 1
        OnClick = FreqUpDown2AClick
      end
      object Input2ACheckBox: TCheckBox
        Left = 140
        Top = 40
        Width = 97
        Height = 17
        Caption = 'Enable'
        OnClick = Input2ACheckBoxClick
      end
      object FreqLabel2B: TLabel
        Left = 12
        Top = 76
        Caption = 'Input 2 Freq.'
      end
      object FreqMemo2B: TMemo
        Left = 12
        Top = 92
        Width = 81
        Height = 25
        Alignment = taCenter
        Font.Color = clBlack
        Hint = 'Type in a Frequency Value'
        ShowHint = True
        WantReturns = False
        OnExit = FreqMemo2BExit
        OnKeyPress = FreqMemo2BKeyPress
        OnKeyUp = FreqMemo2BKeyUp
      end
      object FreqUpDown2B: TUpDown
        Left = 94
        Top = 92
        Width = 17
        Height = 25
        Min = 1
        Max = 1000
        Increment = 1
        OnClick = FreqUpDown2BClick
      end
      object Input2BCheckBox: TCheckBox
        Left = 140
        Top = 96
        Width = 97
        Height = 17
        Caption = 'Enable'
        OnClick = Input2BCheckBoxClick
      end
    end
  end
end
